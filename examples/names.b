* Reads up to ten names, one a line, until a line holding a single ".",
* sorts them alphabetically with a bubble sort and prints them numbered.
* A name longer than the 12 characters of an element is cut to 12.
 dim names(10):string[12]
 dim nm:string[12]
 dim tmp:string[12]
 dim n:long
 dim i:long
 dim j:long
 dim swapped:boolean
 n=0
 repeat
   input "Name? ", nm
   if nm<>"." then
     n=n+1
     names(n)=nm
   endif
 until nm="." or n=10
 print
* Bubble sort: repeat passes until one makes no exchange.
 repeat
   swapped=false
   for i = 1 to n-1
     j=i+1
     if names(i)>names(j) then
       tmp=names(i)
       names(i)=names(j)
       names(j)=tmp
       swapped=true
     endif
   next i
 until swapped=false
 print n; " names in order:"
 for i = 1 to n
   print i; ". "; names(i)
 next i
